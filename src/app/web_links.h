#pragma once
// The maker's pages that the "Support" group and the tab-row button open in
// the default browser.
#include <string>

#include "app/ports.h"

namespace plumade {

enum class WebLink {
    Subscribe,  // the channel page, asking the visitor to confirm a subscription
    Website,    // the program's home page
    Tutorials,  // the playlist of tutorial videos
};

std::string WebLinkAddress(WebLink link);
// Says in the status text whether an application took the address.
void OpenWebLink(OpenerPort& opener, StatusLinePort& status, WebLink link);

}  // namespace plumade
