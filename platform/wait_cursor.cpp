#include "platform/wait_cursor.h"
