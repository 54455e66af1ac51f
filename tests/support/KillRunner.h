#pragma once
// The child side of a kill test: a small program of the test folder runs a job that keeps an
// undo journal and dies by SIGKILL at a chosen checkpoint of it, as a machine that stops there
// would. It writes the number of checkpoints it passed when it was not killed.

#include "foundation/files/UndoJournal.h"
#include "platform/MessageBox.h"

#include <csignal>
#include <cstdio>

namespace velmora::test {

// The process dies at checkpoint killAt (1 the first; 0 never); passed counts them.
inline void DieAtCheckpoint(int killAt, int& passed)
{
    CUndoJournal::SetCheckpointForTest([killAt, &passed] {
        if (++passed == killAt)
            std::raise(SIGKILL);
    });
}

// Every message box goes to the error output and is answered: Yes to a question, else OK.
inline void AnswerMessageBoxesOnStandardError()
{
    platform::SetMessageBoxHandler([](const platform::MessageBoxRequest& box) {
        std::fprintf(stderr, "message box: %s\n", qPrintable(box.text));
        return int((box.style & platform::MB_TYPEMASK) == platform::MB_YESNO ? platform::IDYES
                                                                             : platform::IDOK);
    });
}

} // namespace velmora::test
