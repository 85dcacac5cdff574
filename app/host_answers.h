// The game's handlers of the host's answers (host/host_callbacks.h): each writes the
// global context or acts on the progress record, on the frame thread.
#pragma once

#include <functional>

// Installs them, with the cloud save that reaches the installed host. Done by the global
// context when it is made; again by a test that replaced them.
void Install_Host_Answers();

// What settles the purchase in flight when the host answers one (after the answer is
// stored in the global context): the shop's purchase rules install it.
void Set_Purchase_Settler(std::function<void(int result)> settler);
