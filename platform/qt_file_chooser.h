// The file dialog.
#pragma once
#include "platform/file_chooser.h"
