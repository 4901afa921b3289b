#include <gtest/gtest.h>

#include "graphics/RXGraphics.h"
