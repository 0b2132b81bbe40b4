#pragma once
// The browser page's own events, on top of the SDL canvas window (whose mouse,
// touch and keyboard events the window backend already translates):
//  - hiding the tab is the background and showing it the foreground, handed
//    to the director at once: animation frames stop in a hidden tab, and the
//    sounds must pause now, not when the tab comes back; the page's audio
//    context is suspended as well while the tab is hidden;
//  - the browser's back gesture (history popstate) is the Back key; the page
//    keeps one history entry of its own so that going back never leaves it.
namespace plat::backend {

// Installs the handlers for the life of the page.
void install_web_page_events();

}  // namespace plat::backend
