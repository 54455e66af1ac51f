#pragma once
// The about box: the program icon, the display version from the version file, the company
// line and a link to the maker's web page (Japanese or English by the installation's
// language).

#include <QDialog>
#include <QUrl>
#include <functional>

class QLabel;

class CAboutDlg : public QDialog
{
public:
    static constexpr unsigned IDD = 100;
    static constexpr unsigned IDC_VERSION = 1208;
    static constexpr unsigned IDC_LINK = 1297;
    static constexpr unsigned IDS_URL_ENGLISH = 4202;
    static constexpr unsigned IDS_URL_JAPANESE = 4203;

    explicit CAboutDlg(QWidget* parent);

    QLabel* GetVersionControl() const { return m_pVersion; }
    QLabel* GetLinkControl() const { return m_pLink; }
    QUrl GetLinkUrl() const { return m_url; }

    // How a link is opened (the default browser); tests replace it. Returns the previous one.
    using UrlOpener = std::function<bool(const QUrl&)>;
    static UrlOpener SetUrlOpener(UrlOpener opener);

    // The version text of the version file, or string 4200 without one.
    static QString VersionText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OpenLink();

    QLabel* m_pVersion;
    QLabel* m_pLink;
    QUrl m_url;
};
