#include "platform/qt_blit.h"
