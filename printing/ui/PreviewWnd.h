#pragma once
// The preview of the page about to be printed, inside the print settings. Loading and fitting
// a large page takes time, so it runs off the UI thread while the window animates
// "LOADING..."; the finished image comes back as a queued result. Rotation and mirror are
// applied to the loaded image without loading it again.
//
// Stopping a load never waits: the loader is told to stop at its next step and its result, if
// one still comes, is dropped.

#include <QFutureWatcher>
#include <QImage>
#include <QString>
#include <QWidget>
#include <atomic>
#include <memory>

class QTimer;

class CPreviewWnd : public QWidget
{
    Q_OBJECT
public:
    static constexpr int IDC_PREVIEW = 1244;
    static constexpr int kLoadingTimer = 777;
    static constexpr int kLoadingPeriodMs = 500;
    static constexpr const char* kLoadingText = "LOADING...";

    explicit CPreviewWnd(QWidget* parent = nullptr);
    ~CPreviewWnd() override;

    // Drops the images, stops a running load and starts loading the file.
    void StartLoading(const QString& path);
    // Tells a running load to stop and forgets it; returns at once.
    void StopLoading();
    bool IsLoading() const { return m_pWatcher != nullptr; }

    // Nothing when unchanged; otherwise stored and, when no load runs, shown at once.
    bool SetRotation(int degrees);
    bool SetMirror(bool mirror);
    int GetRotation() const { return m_nRotation; }
    bool GetMirror() const { return m_bMirror; }

    const QString& GetPath() const { return m_strPath; }
    // The loaded image as fitted, and the display (turned and mirrored); null without.
    const QImage& GetSourceImage() const { return m_sourceImage; }
    const QImage& GetDisplayImage() const { return m_displayImage; }
    // Characters of the loading text shown (0 before the first tick).
    int GetDots() const { return m_nDots; }

signals:
    // A load ended, with an image or without (not after StopLoading).
    void loadFinished();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnLoaded(QFutureWatcher<QImage>* watcher);
    void OnLoadingTick();
    void BuildDisplayImage();
    void DrawEdge(class QPainter& painter) const;

    QString m_strPath;
    QImage m_sourceImage;
    QImage m_displayImage;
    int m_nRotation = 0;
    bool m_bMirror = false;
    int m_nDots = 0;
    std::shared_ptr<std::atomic<bool>> m_pCancel;
    QFutureWatcher<QImage>* m_pWatcher = nullptr;
    QTimer* m_pTimer = nullptr;
};
