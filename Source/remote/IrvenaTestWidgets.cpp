/*
 * Turns a test kind into a factory function that builds the matching widget, so callers need none
 * of the four concrete classes.
 */
#include "remote/IrvenaTestWidgets.h"

#include "remote/Irvena_FlowVolume.h"
#include "remote/Irvena_Occlusion.h"
#include "remote/Irvena_PCA.h"
#include "remote/Irvena_User.h"

namespace IrvenaTestWidgets {

IrvenaManager::TestWidgetCreator creator(IrvenaTestWidget::Kind kind)
{
    // The kind is captured by value, so the returned function stays usable after this call has
    // ended.
    return [kind](IrvenaManager* window, QWidget* page, QTabWidget* tabs, int channel) -> IrvenaTestWidget* {
        switch (kind) {
        case IrvenaTestWidget::FlowVolume:
            return new Irvena_FlowVolume(window, page, tabs, channel);
        case IrvenaTestWidget::Occlusion:
            return new Irvena_Occlusion(window, page, tabs, channel);
        case IrvenaTestWidget::Pca:
            return new Irvena_PCA(window, page, tabs, channel);
        case IrvenaTestWidget::User:
            return new Irvena_User(window, page, tabs, channel);
        }
        // Reached only with a value outside the four kinds, such as a cast integer.
        return nullptr;
    };
}

} // namespace IrvenaTestWidgets
