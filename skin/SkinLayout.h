#pragma once
// The sizes the layout is computed from, taken from the skin and the window: the one source
// of the window's layout and of the typing screen's that the skin composes its bands and
// keyboards for.
#include "layout/Layout.h"
#include "skin/Skin.h"

TLayoutInputs SkinLayoutInputs(const TSkin& skin, int clientWidth, int clientHeight,
                               int userCount);
