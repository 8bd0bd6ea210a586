// The bitmap copy.
#pragma once
