#pragma once
// What the update job asks of its progress window: a position it moves one step per
// module entry. The window (ui/ProgressDlg.h) also shows the wait cursor while it exists;
// this base keeps the position only, for a job run without a window.

namespace update {

class CUpdateProgress
{
public:
    virtual ~CUpdateProgress() = default;
    virtual int GetPos() const { return m_pos; }
    virtual void SetPos(int pos) { m_pos = pos; }
    // Position + 1; a window also redraws itself and waits a moment, so each step is seen.
    virtual void StepIt() { SetPos(GetPos() + 1); }
    virtual void Close() {}

private:
    int m_pos = 0;
};

} // namespace update
