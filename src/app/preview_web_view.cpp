/*
 * Looks up the exported factory "PlumadeMakePreviewView" through ResolveWebViewEntry and calls it.
 * When the lookup fails, it returns null and leaves failure as the resolver set it.
 */
#include "app/preview_web_view.h"

#include "app/tutorial_web_view.h"

namespace plumade {

PreviewView* MakePreviewView(QWidget* parent, const PreviewViewSetup& setup, QString* failure) {
    using MakeView = PreviewView* (*)(QWidget*, const PreviewViewSetup&);
    const auto make = reinterpret_cast<MakeView>(ResolveWebViewEntry("PlumadeMakePreviewView", failure));
    return make ? make(parent, setup) : nullptr;
}

}  // namespace plumade
