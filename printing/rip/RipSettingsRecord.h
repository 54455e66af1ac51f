#pragma once
// The RIP engine's job-settings record of one print job, and the blocks its handles name. The
// RIP bridge owns one, fills it from the profile file, the print condition, the model table,
// the output conditions, the port settings and the settings INI before the job, prepares it for
// each page and each layer, and hands its bytes to the engine. The layout is that of
// ktxrip/RipJobSettings.h.
//
// Failures are thrown as CTWRException: 6100 when the profile cannot be read, 6101 when the
// port's parameters are missing, 5827 when the print's pass cannot be split into bands (a pass
// count below the model's feed/head resolution ratio). The one question of the fill (4122, the
// UV lamps) goes through the question handler; the default asks with the program's message
// box, which a worker thread waits for on the UI thread. A "Yes" raises the cancel request.
//
// Not copyable and never moved: handles of the table name fields of the record itself.

#include "ktxrip/RipJobSettings.h"
#include "printing/rip/RipHandleTable.h"
#include "tintcore/ProfileAccess.h"

#include <QString>
#include <functional>
#include <vector>

class CModelDataParamSingleton;
class CPrintCondition;
class CProfileCondition;

class CRipSettingsRecord
{
public:
    static constexpr unsigned kErrorProfile = 6100;
    static constexpr unsigned kErrorPort = 6101;
    static constexpr unsigned kErrorPass = 5827;
    static constexpr unsigned kQuestionUVLamp = 4122;

    // Asks a question (string id, message-box style) and returns the button pressed.
    using QuestionHandler = std::function<int(unsigned messageId, unsigned style)>;
    // Places the page again at (x, y) device pixels.
    using PlacePage = std::function<void(int x, int y)>;

    struct HeadSplit
    {
        int nWidth = 0;       // W
        int nOverlap = 0;     // O
        int nPrintWidth = 0;  // S
        int nKeptOverlap = 0; // K
    };

    CRipSettingsRecord();
    CRipSettingsRecord(const CRipSettingsRecord&) = delete;
    CRipSettingsRecord& operator=(const CRipSettingsRecord&) = delete;

    // Zeroes the record and the handle table and fills both. The print condition is kept (not
    // owned) for the page and layer steps, and may be switched to reversed printing here.
    void FillSettingsRecord(const QString& profilePath, CPrintCondition& print, const CProfileCondition& profile,
                            bool modelFlag);
    // The port block by the printer record's port kind.
    void GetPortParameters(const CPrintCondition& print);
    // Before each page: in the sibling-tool installation the page folder, the list copies and
    // the split heads (placing the page again for head-split mode 1); elsewhere the feed bottom.
    void PreparePageOutput(int pageIndex, const PlacePage& placePage);
    // Before each open of a layer (0 colour, 1 special): the texts of the open, the special-ink
    // codes handed to the engine and the layer code.
    void PrepareLayer(int layer);

    // One band-feed step: false (outputs untouched) when the pass value is not above 0.
    static bool CalcBandFeed(int nozzles, int ratio, int& feed, int& rows, int& count, int pass, int headEdge,
                             int directionFlag, int start);
    // The band feed of a print, the start halved while it is not below the rows; the halving
    // stops once the start is 0. False when the pass value is not above 0.
    static bool CalcBandFeedHalving(int nozzles, int ratio, int& feed, int& rows, int& count, int pass, int headEdge,
                                    int directionFlag, int& start);
    // Print widths and kept overlaps of split heads; returns true with y set when the page is to
    // be placed again (mode 1). Heads keep their values for any other mode, or mode 1 with a
    // head number below 0.
    static bool SplitHeads(int mode, int pageIndex, int headNumber, std::vector<HeadSplit>& heads, int& y);
    // 202 for layer order 2, 201 for 1, else 100.
    static int GetLayerCode(int layerOrder);
    // The printer-model table the record is filled from (a memory error when it cannot be made).
    static const CModelDataParamSingleton& Models();

    const ktxrip::tagRipJobSettings& GetSettings() const { return m_settings; }
    // The bytes handed to the engine, which fills its fields of the profile load in them.
    ktxrip::tagRipJobSettings& GetSettings() { return m_settings; }
    CRipHandleTable& GetHandles() { return m_handles; }
    const CRipHandleTable& GetHandles() const { return m_handles; }
    tintcore::CProfileAccess& GetProfileAccess() { return m_access; }
    int GetDeviceResolutionX() const { return m_nDeviceResX; }
    int GetDeviceResolutionY() const { return m_nDeviceResY; }
    void SetDeviceResolution(int x, int y);
    bool IsCancelRequested() const { return m_bCancelRequest; }
    void RequestCancel() { m_bCancelRequest = true; }
    void SetQuestionHandler(QuestionHandler handler);
    int Ask(unsigned messageId, unsigned style) const;

    // Field access by offset (ktxrip::rjs).
    std::int32_t GetInt(std::size_t offset) const;
    void SetInt(std::size_t offset, std::int32_t value);
    unsigned char GetByte(std::size_t offset) const;
    void SetByte(std::size_t offset, unsigned char value);
    float GetFloat(std::size_t offset) const;
    void SetFloat(std::size_t offset, float value);
    void SetText(std::size_t offset, std::size_t units, const QString& text);
    QString GetText(std::size_t offset, std::size_t units) const;
    void Zero(std::size_t begin, std::size_t end);
    // A block of count texts of units code units each; its handle.
    ktxrip::RipHandle AddTextBlock(const QStringList& texts, std::size_t units);
    // A block of 32-bit integers; its handle.
    ktxrip::RipHandle AddIntBlock(const std::vector<std::int32_t>& values);

private:
    void FillPaths();
    void FillMaskAndPass(const CProfileCondition& profile);
    void FillHeads(const QString& modelCode);
    void FillPassCheck(const CProfileCondition& profile);
    void FillSpecialInks(const CProfileCondition& profile);
    // Writes texts into the list block whose handle field is at handleOffset (a new block when
    // there is none) and the count at countOffset.
    void PlaceList(std::size_t countOffset, std::size_t handleOffset, const QStringList& texts);
    int GetRatio(const CProfileCondition& profile) const;

    ktxrip::tagRipJobSettings m_settings{};
    CRipHandleTable m_handles;
    tintcore::CProfileAccess m_access;
    CPrintCondition* m_pPrint = nullptr;
    const CProfileCondition* m_pProfile = nullptr;
    QString m_strProfilePath;
    int m_nDeviceResX = 0;
    int m_nDeviceResY = 0;
    bool m_bCancelRequest = false;
    QuestionHandler m_question;
};
