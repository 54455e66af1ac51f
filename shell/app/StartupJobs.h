#pragma once
// The start-up job the main program's view runs.

#include "shell/frame/StartupJob.h"

#include <memory>

std::unique_ptr<CStartupJob> MakeStartupJob();
