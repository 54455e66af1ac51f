#pragma once
// The small dialogs that ask for the title and comment of a user preset before the curve
// editor saves it. On a Japanese system CPresetCommentDialog_J asks for a Japanese and an
// English title and comment; elsewhere CPresetCommentDialog_E asks for one title and one
// comment, which serve both languages.
//
// Titles take at most 30 bytes of the ANSI code page, comments 34. A title refuses "|": the
// comment file keeps "title|comment" and splits it at the first bar, so a bar in a title would
// come back as part of the comment. Enter presses OK or Cancel only when one of them has the
// focus; in an edit it does nothing.

#include "foundation/controls/StringEdit.h"

#include <QDialog>

class QPushButton;

// An edit of a preset title: a CStringEdit that also refuses "|".
class CPresetTitleEdit : public CStringEdit
{
public:
    using CStringEdit::CStringEdit;

protected:
    bool OnChar(const QString& typed) override;
    bool CanPaste(const QString& text) const override;
};

class CPresetCommentDialog : public QDialog
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDC_COMMENT_J = 1121,
        IDC_TITLE_J_LABEL = 1122,
        IDC_FRAME_J = 1125,
        IDC_TITLE_J = 1126,
        IDC_COMMENT_J_LABEL = 1127,
        IDC_TITLE_E_LABEL = 1128,
        IDC_COMMENT_E = 1129,
        IDC_FRAME_E = 1130,
        IDC_TITLE_E = 1131,
        IDC_COMMENT_E_LABEL = 1132,
    };
    static constexpr int kTitleBytes = 30;
    static constexpr int kCommentBytes = 34;

    // Runs the dialog with the text the title edits start with: IDOK or IDCANCEL.
    int Run(const QString& initialText);
    // The texts of OK, empty after Cancel.
    void GetTexts(QString& commentJ, QString& commentE, QString& titleJ, QString& titleE) const;

protected:
    explicit CPresetCommentDialog(QWidget* parent);
    // Puts the initial text into the title edits and sets the texts; the layouts differ.
    virtual void OnInitDialog() = 0;
    virtual void OnOK() = 0;
    void keyPressEvent(QKeyEvent* event) override;

    CStringEdit* MakeEdit(unsigned id, bool title, bool checkAnsi, const QRect& geometry);
    void MakeLabel(unsigned id, unsigned textId, const QRect& geometry);
    void MakeFrame(unsigned id, unsigned textId, const QRect& geometry);
    QString TextOf(unsigned id) const;
    void SetText(unsigned id, const QString& text);

    QString m_strInitial;
    QString m_strTitleJ;
    QString m_strTitleE;
    QString m_strCommentJ;
    QString m_strCommentE;
    QPushButton* m_pOk;
    QPushButton* m_pCancel;
};

class CPresetCommentDialog_J : public CPresetCommentDialog
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDD = 155
    };
    explicit CPresetCommentDialog_J(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnOK() override;
};

class CPresetCommentDialog_E : public CPresetCommentDialog
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDD = 156
    };
    explicit CPresetCommentDialog_E(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnOK() override;
};
