#pragma once
// The worker that turns the page images of one print job into printer data through the RIP
// engine library: it loads the library from the program's folder, fills the engine's settings
// record, and for every page opens a rendering per layer, streams the page raster in bands of
// at most 64 rows and closes the rendering again.
//
// It runs on a worker thread of CModuleManager and never touches a widget: stage texts,
// progress, the file shown and the dot counts reach the notify window as posted messages (in
// order, so that all of them arrive before the end message); the end is sent as 1124 (failed)
// or 1126 (done), each followed by WM_CLOSE. Questions (the printable width, the UV lamps) wait
// for the answer on the UI thread with the run released.
//
// Failures are CTWRExceptions with the ids below; every one ends with the rendering closed when
// one is open (and only then), the library unloaded and the cancel and abort bytes cleared. An
// engine library that lacks an export the job calls is refused at load (5100).

#include "foundation/runner/ModuleManager.h"
#include "imaging/RasterImage.h"
#include "ktxrip/RipExports.h"
#include "platform/Message.h"
#include "platform/SharedLibrary.h"
#include "printing/rip/RipRaster.h"
#include "printing/rip/RipSettingsRecord.h"
#include "wizard/ChartLayout.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <set>
#include <vector>

class CPrintCondition;
class CProfileCondition;
class CRipLayerBuffers;

class CKTXRipDllCtrl : public CModuleManager
{
public:
    // Failures.
    static constexpr unsigned kErrorFileNotFound = 4007;
    static constexpr unsigned kErrorLayout = 4010;
    static constexpr unsigned kErrorLoadLibrary = 5100;
    static constexpr unsigned kErrorOpen = 5200;
    static constexpr unsigned kErrorColorMatching = 5201;
    static constexpr unsigned kErrorOutput = 5202;
    static constexpr unsigned kErrorCanceled = 5204;
    static constexpr unsigned kErrorNotSupported = 5600;
    static constexpr unsigned kErrorMemory = 5925;
    static constexpr unsigned kErrorPass = 5827;
    static constexpr unsigned kErrorProfile = 6100;
    static constexpr unsigned kQuestionWidth = 4123;
    static constexpr unsigned kErrorVolume = 4300;

    // Messages to the notify window.
    static constexpr unsigned WM_CLOSE = 0x0010;
    static constexpr unsigned WM_RIP_FAILED = platform::WM_USER + 100;    // 1124
    static constexpr unsigned WM_RIP_SUCCEEDED = platform::WM_USER + 102; // 1126
    // Posted: the stage (wParam) and its value (lParam); the progress in percent (wParam); the
    // index of the file being processed (wParam); one dot-count record (wParam: ink id in the
    // high 32 bits, dot size in the low; lParam: the count); an ink's consumption (wParam: ink
    // id, lParam: microlitres).
    static constexpr unsigned WM_RIP_STAGE = platform::WM_USER + 0x210;
    static constexpr unsigned WM_RIP_PROGRESS = platform::WM_USER + 0x211;
    static constexpr unsigned WM_RIP_SHOWFILE = platform::WM_USER + 0x212;
    static constexpr unsigned WM_RIP_DOTCOUNT = platform::WM_USER + 0x213;
    static constexpr unsigned WM_RIP_CONSUMPTION = platform::WM_USER + 0x214;

    // Stages.
    enum Stage
    {
        STAGE_IDLE = 0,
        STAGE_ADJUST = 1, // value: 0 plain, 1 mirror, 2 rotation, 3 size, 4 spool
        STAGE_OUTPUT = 2, // value: percent
        STAGE_FINISH = 3,
        STAGE_CANCEL = 4,
    };

    CKTXRipDllCtrl();
    ~CKTXRipDllCtrl() override;

    // Set up before the thread starts.
    void AddFile(const QString& path) { m_files.append(path); }
    int GetFileCount() const { return int(m_files.size()); }
    QString GetFile(int index) const { return m_files.value(index); }
    void SetProfilePath(const QString& path) { m_strProfilePath = path; }
    void SetRouteCode(int code) { m_nRouteCode = code; }
    void SetModelFlag(bool flag) { m_bModelFlag = flag; }
    void SetPrintCondition(CPrintCondition* print) { m_pPrint = print; }
    void SetProfileCondition(const CProfileCondition* profile) { m_pProfile = profile; }
    // The one call made while the thread runs.
    void SetCancel(int value) { SetCancelRequest(value); }

    int Prepare() override;
    int Execute() override;
    int OnSucceeded() override;
    int OnFailed() override;

    // Unloads a library still loaded and loads this one; false when it cannot be loaded or lacks
    // an export the job calls.
    bool LoadRipLibrary(const QString& path);
    void UnloadRipLibrary();
    bool IsLibraryLoaded() const { return m_library.IsLoaded(); }

    // The engine library in the program's folder.
    static QString GetRipLibraryPath();
    // The version the library in the program's folder reports; false when there is none.
    static bool GetRipLibraryVersion(int version[4]);

    // The process-wide abort byte the engine's callback sets.
    static bool IsAborted();
    static void SetAborted(bool aborted);

    // The progress counter of the image being adjusted (0 to 100); any thread.
    int GetImageProgress() const { return m_pageImage.GetProgress(); }
    const CRipSettingsRecord& GetRecord() const { return m_record; }
    CRipSettingsRecord& GetRecord() { return m_record; }
    const CRipRaster::tagGeometry& GetGeometry() const { return m_geometry; }

    // The page raster pipeline (also reached by the tests, one step at a time).
    int LoadImageFile(int index);
    void LoadPageImage(int index);
    void PrepareImage(bool mirror, int labelKind, int rotation, int resX, int resY, double scaleX, double scaleY);
    bool MakeLabelImage(imaging::CRasterImage& image, int labelKind);
    void ComputePageGeometry(int labelKind, double scaleX, double scaleY);
    void PlacePage(double x, double y, bool inPixels);
    void CountBands(int index, int rows, int bandRows);
    std::vector<int> BuildRowList(int rows) const { return std::vector<int>(std::size_t(std::max(rows, 0)), 1); }
    void RasterColorLayer(int index);
    void RasterSpecialLayer();

    // Combined sheets.
    static void ReadChartLayout(CChartLayout& record, const QString& layoutPath);
    void MeasureCombinedPages(int firstIndex);
    void LoadCombinedPageImage(int index);
    void SetChartPalette(imaging::CRasterImage& image, int pageIndex);
    void RasterCombinedColorLayer(int& pageIndex);
    void RasterCombinedSpecialLayer();

    int GetBandCount(int index) const { return index >= 0 && index < 2 ? m_bandCounts[std::size_t(index)] : 0; }

    void OpenRendering(int layer);
    // False when the owner let go of the job meanwhile (nothing of it may be touched then).
    bool CloseRendering();

protected:
    [[noreturn]] void Fail(unsigned id);
    // The cancel request (5204), with the engine told first when a raster is open.
    void CheckCancel(bool rasterOpen);
    // The abort byte the engine's callback set: the failure id.
    void CheckAbort(unsigned id);
    void ReleaseJob();

    // Posts a queued update to the notify window: every update of the job goes out here.
    virtual void Post(unsigned message, platform::WPARAM wParam = 0, platform::LPARAM lParam = 0);
    void SetStage(int stage, int value = 0);
    void SetProgress(int percent);
    // Sends an end message with the run released; false when the owner let go of the job.
    bool Send(unsigned message);
    // Asks through the program's message box with the run released; when the owner let go of
    // the job meanwhile, ends it (5204) without touching it.
    int Ask(const QString& text, unsigned style);
    // False when the owner let go of the job while a failed lookup was shown.
    bool ComputeInkConsumption(const ktxrip::tagRipCloseResult& result);

    // The rotation and mirror option of the page as printed (reversed prints turn them).
    int PrintedRotation(bool combined) const;
    // One image of the sheet, band by band through the colour transfer. Progress counts done of
    // total bands, or, with byRows, done rows in blocks of a band's rows of total blocks.
    void StreamImage(imaging::CRasterImage& image, imaging::CRasterImage& target, CRipLayerBuffers& buffers,
                     int& done, int total, bool byRows = false);
    // Starts the resampling of an image into its target (5200 when it cannot be).
    void StartImage(imaging::CRasterImage& image, imaging::CRasterImage& target, int width, int height, int offset,
                    int planes);
    // The special layer over height rows, progress in blocks of progressRows rows.
    void StreamSpecialLayer(int height, int progressRows);
    // PlusRipRasterStart with the raster's header (abort: 5200; cancel: 5204).
    void StartRaster(int planes, int bits, int height, int width);
    // The engine's planes and bits per sample of the loaded profile (5200 when unusable).
    void EnginePlanes(int& planes, int& bits) const;

private:
    struct tagEngineTable;
    friend struct tagEngineTable;
    struct tagEntryPoints
    {
        void* standard[ktxrip::exports::kStandardCount] = {};
        void* plus[ktxrip::exports::kPlusCount] = {};
    };
    template <typename F> F Standard(int index) const { return reinterpret_cast<F>(m_entries.standard[index]); }
    template <typename F> F Plus(int index) const { return reinterpret_cast<F>(m_entries.plus[index]); }

    CRipSettingsRecord m_record;
    platform::CSharedLibrary m_library;
    tagEntryPoints m_entries;
    bool m_bPlus = true;
    ktxrip::tagRipCallbacks m_callbacks;
    std::set<ktxrip::RipHandle> m_engineBlocks;

    QStringList m_files;
    QString m_strProfilePath;
    int m_nRouteCode = 0;
    bool m_bModelFlag = true;
    CPrintCondition* m_pPrint = nullptr;
    const CProfileCondition* m_pProfile = nullptr;

    bool m_bProfileLoaded = false;
    bool m_bRenderingOpen = false;
    int m_nLastProgress = -1;

    // The page being printed.
    imaging::CRasterImage m_pageImage;
    imaging::CRasterImage m_labelImage;
    bool m_bHasLabel = false;
    CRipRaster::tagGeometry m_geometry;
    int m_nDeviceResX = 0;
    int m_nDeviceResY = 0;
    int m_bandCounts[2] = {0, 0};
    bool m_bWidthAccepted = false; // the operator chose to print beyond the printable width

    // Combined sheets.
    CChartLayout m_layout;
    int m_nPagesPerSheet = 1;
    int m_nCombinedHeight = 0;
};
