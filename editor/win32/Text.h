// Text crosses between our UTF-8 strings and the system's UTF-16 here, with the conversions the
// map core uses for its file names.
#pragma once

#include "windows/WindowsText.h"
