#pragma once
// The chart print job with its print settings played by the caller: what Output stores is set
// without the dialog (the printer record given, the page as it is, no label, 8 bits), so that a
// test or a benchmark runs the rest of the job as it is.

#include "platform/MessageBox.h"
#include "printing/condition/PrintCondition.h"
#include "printing/condition/PrintFlags.h"
#include "printing/job/ChartPrintJob.h"

class CPlayedSettingsJob : public CChartPrintJob
{
public:
    using CChartPrintJob::CChartPrintJob;
    int m_nAnswer = platform::IDOK;
    int m_nShown = 0;
    CPrinterPortInfo m_port; // the output target chosen

protected:
    int RunSettingsDialog(CProfileCtrl&, CPrintCondition& print, unsigned printFlags,
                          tintcore::CProfileDataEntry*, int mode) override
    {
        ++m_nShown;
        if (m_nAnswer != platform::IDOK)
            return m_nAnswer;
        const bool estimate = mode == MODE_ESTIMATE;
        if (!estimate)
            print.m_port = m_port;
        print.m_bNoPort = estimate;
        print.m_bInkEstimate = estimate;
        print.m_bChartPrint = (printFlags & PRINT_CHART) != 0;
        print.m_nLabelSize = 0;
        print.m_bMirror = true;
        print.m_nBitDepth = 8;
        return platform::IDOK;
    }
};
