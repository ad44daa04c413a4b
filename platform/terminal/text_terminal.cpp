// Interim: runs the body on a plain stream until the terminal backend lands.
#include "platform/terminal/text_terminal.h"
