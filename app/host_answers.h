// The game's handlers of the host's answers (host/host_callbacks.h): each writes the
// global context or acts on the progress record, on the frame thread.
#pragma once

// Installs them, with the cloud save that reaches the installed host. Done by the global
// context when it is made; again by a test that replaced them.
void Install_Host_Answers();
