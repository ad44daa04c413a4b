#include "platform/sound/speaker.h"
