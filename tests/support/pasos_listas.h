#pragma once
// The arrow keys of a month or year box, pressed as the user presses them.

#include <QComboBox>
#include <gtest/gtest.h>

namespace velmora::prueba {

// Up and Down in `lista` step from the item it shows: that item is in its list and
// current, the key gives its neighbour and the other key brings it back; a text typed
// over it (an item's, without Enter) is then the one stepped from.
::testing::AssertionResult pasa_desde_lo_mostrado(QComboBox* lista);

} // namespace velmora::prueba
