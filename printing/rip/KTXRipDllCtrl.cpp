/*
 * Runs a print job through an engine library loaded at run time. Prepare fills the settings record
 * and resolves the entry points; Execute then opens, rasterises and closes one rendering for each
 * layer, and OnSucceeded or OnFailed releases the job and tells the window. Errors and cancels
 * travel as exceptions, while the engine reports its own failure through a global flag that has to
 * be polled. Calls made through Unlocked may come back false: the job has then been let go of, and
 * the code must leave without touching a member.
 */
#include "printing/rip/KTXRipDllCtrl.h"

#include "foundation/settings/ModelDataParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "platform/MessageBox.h"
#include "platform/Program.h"
#include "platform/StringTable.h"
#include "printing/condition/PrintCondition.h"
#include "printing/rip/InkConsumption.h"
#include "profile/condition/ProfileCondition.h"

#include <QFileInfo>
#include <algorithm>
#include <climits>

using namespace ktxrip;

static_assert(sizeof(platform::WPARAM) >= 8 && sizeof(platform::LPARAM) >= 8, "a dot count is posted whole");

namespace {

// The process-wide abort byte: the engine's one way to report a failure while it rasterises.
std::atomic<bool> g_bAborted{false};

// The callback gets no context, so it can only set the global flag; CheckAbort later turns that
// into an exception on the job's side.
void AbortCallback()
{
    g_bAborted.store(true);
}

// Indices of the tables (RipExports.h order).
enum Standard
{
    STD_CANCEL = 6,
    STD_SETUP_ENV = 7,
};

enum Plus
{
    PLUS_RASTER_START = 0,
    PLUS_RASTER_DATA = 1,
    PLUS_RASTER_PAGE = 2,
    PLUS_COLOR_TRANSFER = 3,
    PLUS_OPEN = 4,
    PLUS_CLOSE = 5,
    PLUS_PROFILE_LOAD = 6,
    PLUS_PROFILE_CLOSE = 7,
    PLUS_NCOLOR = 8,
    PLUS_NCOLOR_EXTRA = 9,
};

} // namespace

// The handle table as the engine reaches it (the callback record of PlusRenderingOpen). The
// engine may give back only the blocks it was given.
struct CKTXRipDllCtrl::tagEngineTable
{
    static unsigned char* Resolve(void* context, RipHandle handle, std::uint32_t* size)
    {
        const CRipHandleTable::Entry e = static_cast<CKTXRipDllCtrl*>(context)->m_record.GetHandles().Resolve(handle);
        // Only blocks and views with data are handed out as bytes; any other entry gives a null
        // pointer and size 0.
        const bool bytes = (e.kind == CRipHandleTable::KIND_BLOCK || e.kind == CRipHandleTable::KIND_VIEW) && e.data;
        if (size)
            *size = bytes ? std::uint32_t(std::min<std::size_t>(e.size, UINT32_MAX)) : 0;
        return bytes ? e.data : nullptr;
    }

    static RipHandle Allocate(void* context, std::uint32_t size)
    {
        auto* self = static_cast<CKTXRipDllCtrl*>(context);
        // A failed allocation is reported as kNoHandle, so that std::bad_alloc does not pass
        // through the engine's code.
        try {
            const RipHandle handle = self->m_record.GetHandles().AddBlock(size);
            self->m_engineBlocks.insert(handle);
            return handle;
        } catch (const std::bad_alloc&) {
            return kNoHandle;
        }
    }

    static void Release(void* context, RipHandle handle)
    {
        auto* self = static_cast<CKTXRipDllCtrl*>(context);
        // erase finds nothing for a handle the engine did not allocate or has already released, so
        // such a call leaves the table alone.
        if (self->m_engineBlocks.erase(handle))
            self->m_record.GetHandles().Remove(handle);
    }
};

// The callbacks carry a raw pointer to this object, so it must stay at its address and alive while
// a rendering is open.
CKTXRipDllCtrl::CKTXRipDllCtrl()
{
    m_callbacks.pfnAbort = &AbortCallback;
    m_callbacks.pfnResolve = &tagEngineTable::Resolve;
    m_callbacks.pfnAllocate = &tagEngineTable::Allocate;
    m_callbacks.pfnRelease = &tagEngineTable::Release;
    m_callbacks.pContext = this;
}

CKTXRipDllCtrl::~CKTXRipDllCtrl()
{
    // The members are gone before the base destructor lets go of a worker.
    ReleaseThread();
    // Comes after ReleaseThread because a worker still in a job calls through the entry table that
    // this clears.
    UnloadRipLibrary();
}

// ---- The library ----

QString CKTXRipDllCtrl::GetRipLibraryPath()
{
    const QString program = platform::RunningProgramPath();
    // An empty path is enough to signal the failure, since LoadRipLibrary refuses it.
    if (program.isEmpty())
        return {};
    return QFileInfo(program).absolutePath() + u'/' + QString::fromLatin1(kLibraryFileName);
}

// Succeeds only with a full set of entry points. Any failure leaves the library unloaded and the
// table empty, so no mixture of old and new addresses can remain.
bool CKTXRipDllCtrl::LoadRipLibrary(const QString& path)
{
    UnloadRipLibrary();
    if (path.isEmpty() || !m_library.Load(path))
        return false;
    // Entries are stored by position, so the index enumerations above must follow the order of the
    // export tables.
    for (int i = 0; i < exports::kStandardCount; ++i)
        m_entries.standard[i] = m_library.Resolve(exports::kStandard[i]);
    // Without m_bPlus the second table is not filled and the completeness test below fails, so the
    // load is refused.
    if (m_bPlus)
        for (int i = 0; i < exports::kPlusCount; ++i)
            m_entries.plus[i] = m_library.Resolve(exports::kPlus[i]);
    // Every entry point a job calls must be there; the looked-up-only ones may be missing.
    bool complete = m_bPlus && m_entries.standard[STD_CANCEL] && m_entries.standard[STD_SETUP_ENV];
    for (int i = 0; complete && i < exports::kPlusCount; ++i)
        complete = m_entries.plus[i] != nullptr;
    if (!complete)
        UnloadRipLibrary();
    return complete;
}

void CKTXRipDllCtrl::UnloadRipLibrary()
{
    m_library.Unload();
    // The addresses point into the library just unloaded, so they must go with it.
    m_entries = {};
}

bool CKTXRipDllCtrl::GetRipLibraryVersion(int version[4])
{
    // A local library object keeps the query apart from the job's own library and entry table. A
    // missing export or a zero answer counts as failure.
    platform::CSharedLibrary library;
    if (!version || !library.Load(GetRipLibraryPath()))
        return false;
    const auto query = reinterpret_cast<PFN_Version>(library.Resolve(exports::kVersion));
    return query && query(&version[0], &version[1], &version[2], &version[3]) != 0;
}

bool CKTXRipDllCtrl::IsAborted()
{
    return g_bAborted.load();
}

void CKTXRipDllCtrl::SetAborted(bool aborted)
{
    g_bAborted.store(aborted);
}

// ---- Reporting ----

void CKTXRipDllCtrl::Post(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam)
{
    platform::PostMessage(m_pNotifyWnd, message, wParam, lParam);
}

void CKTXRipDllCtrl::SetStage(int stage, int value)
{
    Post(WM_RIP_STAGE, platform::WPARAM(stage), platform::LPARAM(value));
}

void CKTXRipDllCtrl::SetProgress(int percent)
{
    // Repeated values are dropped to spare the window messages. Prepare sets the last value to -1,
    // so the first report is posted even when it is 0.
    if (percent == m_nLastProgress)
        return;
    m_nLastProgress = percent;
    Post(WM_RIP_PROGRESS, platform::WPARAM(percent));
    SetStage(STAGE_OUTPUT, percent);
}

bool CKTXRipDllCtrl::Send(unsigned message)
{
    // The window handles it on its own thread, which may meanwhile let go of this job.
    QObject* const wnd = m_pNotifyWnd;
    // The window pointer is captured by value, so the lambda reads no member while the job may be
    // going away. False tells the caller to leave at once.
    return Unlocked([wnd, message] { platform::SendMessage(wnd, message); });
}

int CKTXRipDllCtrl::Ask(const QString& text, unsigned style)
{
    int answer = platform::IDNO;
    if (!Unlocked([&] { answer = platform::MessageBox(nullptr, text, QString(), style); }))
        ThrowTWRInformation(kErrorCanceled); // let go of: nothing of the job may be touched
    return answer;
}

[[noreturn]] void CKTXRipDllCtrl::Fail(unsigned id)
{
    ThrowTWRError(id);
}

// Turns a pending cancel request into an exception. With a raster open the engine is told first;
// Prepare passes false, as its first check runs before the library is loaded, when there is no
// cancel entry to call.
void CKTXRipDllCtrl::CheckCancel(bool rasterOpen)
{
    if (GetCancelRequest() == 0)
        return;
    if (rasterOpen)
        Standard<PFN_NoArguments>(STD_CANCEL)();
    ThrowTWRInformation(kErrorCanceled);
}

// The caller's id decides which error the engine's failure is reported as, since the flag itself
// carries no reason.
void CKTXRipDllCtrl::CheckAbort(unsigned id)
{
    if (IsAborted())
        Fail(id);
}

// ---- The job ----

int CKTXRipDllCtrl::Prepare()
{
    SetStage(STAGE_ADJUST, 0);
    // The flag belongs to the process and not to this job, so it is cleared before the engine can
    // set it again.
    SetAborted(false);
    // With both flags down, a failure anywhere in Prepare leaves CloseRendering nothing to close.
    m_bRenderingOpen = m_bProfileLoaded = false;
    m_nLastProgress = -1;
    if (!m_pPrint || !m_pProfile)
        Fail(kErrorProfile);
    m_nRouteCode = m_pPrint->m_nRenderingIntent;
    UnloadRipLibrary();
    // Set before the record is filled, so that a question raised while filling reaches Ask.
    m_record.SetQuestionHandler(
        [this](unsigned id, unsigned style) { return Ask(platform::LoadString(id), style); });
    m_record.FillSettingsRecord(m_strProfilePath, *m_pPrint, *m_pProfile, m_bModelFlag);
    m_nDeviceResX = m_record.GetDeviceResolutionX();
    m_nDeviceResY = m_record.GetDeviceResolutionY();
    // The request is only noted here. The pass check below still runs first, so its error takes
    // precedence over the cancel.
    if (m_record.IsCancelRequested())
        SetCancelRequest(1);

    if (m_record.GetByte(rjs::kPassMaskByte) != 0 && m_record.GetInt(rjs::kCheckMaskParam) > 0) {
        const int divisor = m_record.GetInt(rjs::kCheckHighSpeed);
        // A divisor of 0 gives pass 0 instead of a division by zero; the range test then decides.
        const int pass = divisor != 0 ? m_record.GetInt(rjs::kCheckPass) / divisor : 0;
        // The range packs the minimum in the low 16 bits and the maximum in the high 16 bits:
        // 0x00200004 allows 4 to 32, so a pass value of 66 with divisor 2 gives 33 and fails.
        const auto range = std::uint32_t(CRipSettingsRecord::Models().GetBandPassRange(m_pProfile->GetModelCode()));
        if (pass < int(range & 0xFFFF) || pass > int(range >> 16))
            Fail(kErrorPass);
    }
    CheckCancel(false);
    if (!LoadRipLibrary(GetRipLibraryPath()))
        Fail(kErrorLoadLibrary);
    CheckCancel(false);
    return 0;
}

// Relies on Prepare for the filled record and the entry points. Each layer is a rendering of its
// own, and the lambdas share the page loaded last.
int CKTXRipDllCtrl::Execute()
{
    const int files = GetFileCount();
    const int order = m_pPrint->m_nLayerOrder;
    const bool colorOnly = m_pPrint->m_strReplaceFile.isEmpty() || order == CPrintCondition::LAYER_COLOR_ONLY;
    const bool combined = m_pPrint->m_bCombinePages;
    auto place = [this](int x, int y) { PlacePage(x, y, true); };
    auto load = [&](int index) {
        if (combined) {
            LoadCombinedPageImage(index);
            m_record.PreparePageOutput(index, place);
            MeasureCombinedPages(index);
        } else {
            LoadPageImage(index);
            m_record.PreparePageOutput(index, place);
        }
    };
    // Takes the index by reference because the page loop has no step of its own: a single page
    // advances it by one, and combined mode leaves that to RasterCombinedColorLayer.
    auto colorLayer = [&](int& index) {
        OpenRendering(0);
        if (combined) {
            RasterCombinedColorLayer(index);
        } else {
            // If this throws, the close below is skipped but m_bRenderingOpen stays set, so
            // CloseRendering can still do it from OnFailed.
            RasterColorLayer(index);
            ++index;
        }
        if (!CloseRendering())
            ThrowTWRInformation(kErrorCanceled); // let go of: leave without touching the job
    };
    // Takes no index: it prints from the page already loaded and does not move on, so it can run
    // before or after the colour layer.
    auto specialLayer = [&] {
        OpenRendering(1);
        if (combined)
            RasterCombinedSpecialLayer();
        else
            RasterSpecialLayer();
        if (!CloseRendering())
            ThrowTWRInformation(kErrorCanceled);
    };
    if (colorOnly) {
        for (int index = 0; index < files;) {
            load(index);
            colorLayer(index);
        }
    } else if (files > 0) {
        // With a special layer only the first page is printed.
        int index = 0;
        load(index);
        // Both orders use the single load above; only the sequence of the two renderings differs.
        if (order == CPrintCondition::LAYER_SPECIAL_FIRST) {
            specialLayer();
            colorLayer(index);
        } else {
            colorLayer(index);
            specialLayer();
        }
    }
    return 0;
}

int CKTXRipDllCtrl::OnSucceeded()
{
    SetStage(STAGE_FINISH);
    // The job is released before the window is told, because the window may let go of it while
    // handling the message. For the same reason WM_CLOSE is sent only if the first Send returns
    // true.
    ReleaseJob();
    if (Send(WM_RIP_SUCCEEDED))
        Send(WM_CLOSE);
    return 0;
}

int CKTXRipDllCtrl::OnFailed()
{
    SetStage(STAGE_FINISH);
    // Must run before ReleaseJob, which unloads the library holding the close functions. False
    // means the job was let go of during a message box, so nothing more is released or sent here.
    if (!CloseRendering())
        return 0;
    ReleaseJob();
    if (Send(WM_RIP_FAILED))
        Send(WM_CLOSE);
    return 0;
}

// Expects every rendering to be closed already. Clearing the cancel request and the abort flag
// keeps them from stopping a later job.
void CKTXRipDllCtrl::ReleaseJob()
{
    UnloadRipLibrary();
    m_pageImage.Destroy();
    m_labelImage.Destroy();
    m_engineBlocks.clear();
    SetCancelRequest(0);
    SetAborted(false);
}

// ---- Renderings ----

void CKTXRipDllCtrl::OpenRendering(int layer)
{
    // The engine gets the record's own bytes, not a copy, so what one call writes there is seen by
    // the next ones.
    unsigned char* settings = m_record.GetSettings().bytes;
    Standard<PFN_RecordCall>(STD_SETUP_ENV)(settings);
    m_record.PrepareLayer(layer);
    if (!Plus<PFN_RecordCall>(PLUS_PROFILE_LOAD)(settings))
        Fail(kErrorProfile);
    // Set as soon as the load succeeds, so that a failure in a later step still gets the profile
    // closed.
    m_bProfileLoaded = true;
    Plus<PFN_RecordCall>(PLUS_NCOLOR)(settings + rjs::kColorBlock);
    // The special-ink codes as the profile load left them, and the layer code.
    m_record.PrepareLayer(layer);
    Plus<PFN_TwoRecords>(PLUS_NCOLOR_EXTRA)(settings + rjs::kExtraCount, settings + rjs::kColorBlock);
    if (!Plus<PFN_Open>(PLUS_OPEN)(settings, &m_callbacks))
        Fail(kErrorOpen);
    // Set before the abort check, so that a rendering whose open raised the abort flag is still
    // closed.
    m_bRenderingOpen = true;
    CheckAbort(kErrorOpen);
}

bool CKTXRipDllCtrl::CloseRendering()
{
    // Only what was opened is closed: a failure before the open, or after the close of the
    // last layer, leaves nothing to close (nor dot counts to add).
    if (m_bRenderingOpen) {
        // Cleared before the engine is called, so a second call of this method cannot close the
        // same rendering again.
        m_bRenderingOpen = false;
        tagRipCloseResult result{};
        CRipHandleTable& handles = m_record.GetHandles();
        const RipHandle buffers[] = {handles.AddBlock(rcr::kBufferABytes), handles.AddBlock(rcr::kBufferBBytes),
                                     handles.AddBlock(rcr::kBufferCBytes)};
        // The result record carries handles, not pointers; the engine turns them into memory
        // through the Resolve callback. They must stay in the table until the close call returns.
        SetU32(result.bytes, rcr::kBufferA, buffers[0]);
        SetU32(result.bytes, rcr::kBufferB, buffers[1]);
        SetU32(result.bytes, rcr::kBufferC, buffers[2]);
        if (auto close = Plus<PFN_RecordCall>(PLUS_CLOSE))
            close(result.bytes);
        for (RipHandle h : buffers)
            handles.Remove(h);
        // Has to follow the close call, which delivers the counts. The buffers are already gone,
        // as the calculation reads only the result record.
        if (m_pPrint && m_pPrint->m_bInkEstimate && !ComputeInkConsumption(result))
            return false;
    }
    // The profile is closed after the rendering, in reverse order of opening, and also when the
    // open itself failed.
    if (m_bProfileLoaded) {
        m_bProfileLoaded = false;
        if (auto close = Plus<PFN_NoArguments>(PLUS_PROFILE_CLOSE))
            close();
    }
    return true;
}

bool CKTXRipDllCtrl::ComputeInkConsumption(const tagRipCloseResult& result)
{
    const auto inks = CInkConsumption::ParseCloseResult(result.bytes, kCloseResultSize);
    const CInkConsumption::tagResult computed =
        CInkConsumption::Compute(inks, m_record.GetProfileAccess(), *m_pProfile, *m_pPrint);
    // A failed lookup costs only the estimate, not the print. The return value says whether the
    // job is still held, not whether volumes were found.
    if (computed.failedQuery != CInkConsumption::QUERY_NONE) {
        const QString text = platform::LoadString(kErrorVolume) + QStringLiteral("  %1").arg(int(computed.failedQuery));
        return Unlocked([&] { platform::MessageBox(nullptr, text, QString(), platform::MB_OK | platform::MB_ICONERROR); });
    }
    // Ink id and size share one parameter: ink 5 with size 2 gives 0x0000000500000002. The
    // unsigned casts matter for size -1, which would otherwise extend its sign over the ink id.
    for (const DotCountData& dots : computed.dots)
        Post(WM_RIP_DOTCOUNT, (platform::WPARAM(std::uint32_t(dots.nInkId)) << 32) | std::uint32_t(dots.nDotSize),
             platform::LPARAM(dots.GetCount()));
    // Posted after all dot records, one message for each ink id in ascending order, as the map
    // keeps them sorted.
    for (const auto& [ink, microlitres] : computed.consumption)
        Post(WM_RIP_CONSUMPTION, platform::WPARAM(ink), platform::LPARAM(microlitres));
    return true;
}
