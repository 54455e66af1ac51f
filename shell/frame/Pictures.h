#pragma once
// The shell's pictures (icons, banner, page backgrounds, splash picture, tool bar strips),
// drawn at build time by shell/pictures and compiled in: LoadIconImage finds them by id once
// this has run.

void EnsurePictures();
