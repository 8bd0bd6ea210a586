// The hourglass pointer.
#pragma once
