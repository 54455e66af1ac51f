#pragma once
// The program's classes that are created by class name: the measurement control and its data
// entry, and the store of the selected output condition. The program registers them once at its
// start.

void RegisterRuntimeClasses();
