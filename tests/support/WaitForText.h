#pragma once
// The waits for a program's log or analytics lines live with the window session.
#include "support/WindowSession.h"
