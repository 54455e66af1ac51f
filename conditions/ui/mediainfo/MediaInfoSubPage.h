#pragma once
// What the media-information sub-pages share: their owner is a CMediaPropertyCtrl (LoadEntry and
// SaveEntry do nothing and fail for any other), they swallow the Enter key so that it never
// moves the wizard (the feed-speed page alone passes it on), they build their controls at
// template positions, and they show a refusal of their values in a message box.

#include "conditions/mediainfo/MediaChoiceModel.h"
#include "foundation/propertylist/PropertyItem.h"
#include "wizard/ui/WizardPage.h"

#include <QRect>
#include <memory>
#include <vector>

class CMediaPropertyCtrl;
class CProfileEntryCtrl;
class CPropertyListCtrl;
class QCheckBox;
class QComboBox;
class QLabel;

class CMediaInfoSubPage : public CWizardPage
{
    Q_OBJECT

public:
    // The guidance static every page has.
    static constexpr unsigned IDC_GUIDE = 1015;
    static constexpr int kPageWidth = 470;
    static constexpr int kPageHeight = 165;

    CMediaInfoSubPage(unsigned templateId, unsigned captionId, int wizardKind, CProfileEntryCtrl* owner,
                      const QString& guidance);

    // The owner as the media-property controller; null when it is something else.
    CMediaPropertyCtrl* GetMediaCtrl() const;
    // False for an owner that is no media-property controller; else the page, built first
    // when it is not yet, moves its values.
    bool LoadEntry() final;
    bool SaveEntry() final;
    QString GetStepTitle() override;

protected:
    // The page's values from and into the controller; only on a built page.
    virtual bool LoadValues(const CMediaPropertyCtrl& ctrl) = 0;
    virtual bool SaveValues(CMediaPropertyCtrl& ctrl) = 0;
    void keyPressEvent(QKeyEvent* event) override;
    // The property list's notices (WM_USER+300 a value changed, WM_USER+500 a decimal editor
    // closed) with the row item they concern.
    bool event(QEvent* event) override;
    virtual void OnListChanged(CPropertyItem* item);
    virtual void OnListDecimalLeft(CPropertyItem* item);
    CPropertyListCtrl* AddList(unsigned id, const QRect& geometry);

    QLabel* AddStatic(unsigned id, const QString& text, const QRect& geometry);
    QCheckBox* AddCheck(unsigned id, const QString& text, const QRect& geometry);
    QComboBox* AddCombo(unsigned id, const QRect& geometry);
    // The message of a refusal, with the information icon.
    void ShowRefusal(const CMediaRefusal& refusal);
    // Fills a drop-down with the choices (text, value as item data).
    static void FillCombo(QComboBox* combo, const std::vector<CMediaChoice>& choices);

    bool m_bKeepsEnter = false;
};

// Rows a page builds for a property list: the page owns each until it hands it to the list,
// which owns it from then on; rows never handed over go with the page.
class CMediaRowOwner
{
public:
    template <class Item> Item* Make(int key)
    {
        auto item = std::make_unique<Item>(key);
        Item* raw = item.get();
        m_kept.push_back(std::move(item));
        m_rows.push_back(raw);
        return raw;
    }
    // Hands every row built so far to the list, in order.
    void AddAllTo(CPropertyListCtrl* list);
    const std::vector<CPropertyItem*>& Rows() const { return m_rows; }

private:
    std::vector<std::unique_ptr<CPropertyItem>> m_kept;
    std::vector<CPropertyItem*> m_rows;
};
