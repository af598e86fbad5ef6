#pragma once
// What an update finding is shown through; the calls of the boxes, opener,
// timer and program end in one log.
#include "app/update_check.h"
#include "fake_ports.h"

namespace plumade {

struct PromptFakes {
    CallLog calls;
    FakeStatusLine status;
    FakeMessageBoxes boxes{&calls};
    FakeOpener opener{&calls};
    FakeTimer timer{calls};
    FakeProgramEnd programEnd{calls};

    UpdatePromptPorts Ports() { return {status, boxes, opener, timer, programEnd}; }
};

}  // namespace plumade
