#pragma once
// The last step of the calibration and device-equalization wizards: the kind and start time of
// the run being saved, and the operator's comment on it (at most 20 characters), stored in the
// calibration container's data. Finishing without a comment offers a default one, the kind
// word and the container's number ("Calibration007"). Enter in the comment does not finish the
// wizard. An owner whose entry is no container shows and stores nothing.

#include "wizard/ui/WizardPage.h"

class CProfileEntryCtrl;
class QLabel;
class QLineEdit;

namespace tintcore {
class CContainerEntry;
}

class CCalibrationNamePage : public CWizardPage
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDD = 316,
        IDC_KIND = 1292,
        IDC_CREATED = 1293,
        IDC_COMMENT = 1294,
    };
    static constexpr int kCommentLimit = 20;

    CCalibrationNamePage(unsigned captionId, int wizardKind, int reserved, CProfileEntryCtrl* owner,
                         QWidget* parent = nullptr);
    ~CCalibrationNamePage() override;

    bool OnInitDialog() override;
    // An empty comment asks first (No stays on the page); the comment is stored, cut to the
    // limit, and the container packed.
    bool OnWizardFinish() override;
    QString GetStepTitle() override;

    // The length check when the comment loses the focus: a longer one is said and cut.
    void CheckCommentLength();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The owner's entry as a container, parsed; null when it is none.
    tintcore::CContainerEntry* Container() const;

    QLabel* m_pKind;
    QLabel* m_pCreated;
    QLineEdit* m_pComment;
};
