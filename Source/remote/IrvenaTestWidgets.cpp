#include "remote/IrvenaTestWidgets.h"

#include "remote/IrvenaContextMenu.h"
#include "remote/Irvena_FlowVolume.h"
#include "remote/Irvena_Occlusion.h"
#include "remote/Irvena_PCA.h"
#include "remote/Irvena_User.h"

namespace IrvenaTestWidgets {

IrvenaManager::TestWidgetCreator creator(IrvenaTestWidget::Kind kind)
{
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
        return nullptr;
    };
}

void registerAll()
{
    for (int kind = 0; kind < IrvenaTestWidget::KindCount; ++kind)
        IrvenaManager::setTestWidgetCreator(IrvenaTestWidget::Kind(kind), creator(IrvenaTestWidget::Kind(kind)));
    IrvenaTestWidget::setContextMenuHandler(
        [](IrvenaManager* window, int menuKind, IrvenaTestWidget* widget, bool testActions) {
            IrvenaContextMenu::instance()->showMenu(window, menuKind, widget, testActions);
        });
}

} // namespace IrvenaTestWidgets
