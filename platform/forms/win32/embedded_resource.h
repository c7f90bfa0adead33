// The program's built-in resources for Win32 code. windows.h defines FindResource as a macro
// (FindResourceA), which would rename the window layer's own FindResource in every file that
// includes both; this header includes both and takes the macro back.
#pragma once

#include <windows.h>
#undef FindResource

#include "platform/forms/resources.h"
