// VoxMenu as a program, and the launcher over the real exercise library on
// the virtual unit.
#include <gtest/gtest.h>
