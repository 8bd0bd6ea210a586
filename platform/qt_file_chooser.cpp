#include "platform/qt_file_chooser.h"
