#include "shell/RemoteControlServices.h"

#include "remote/IrvenaManager.h"
#include "remote/Irvena_FlowVolume.h"
#include "remote/Irvena_Occlusion.h"
#include "remote/Irvena_PCA.h"
#include "transfer/DialogTransfer.h"

void registerRemoteControlServices()
{
    DialogTransfer::setRemoteWindowCreator(&IrvenaManager::create);
    IrvenaManager::setTestWidgetCreator(IrvenaTestWidget::FlowVolume,
                                        [](IrvenaManager* window, QWidget* page, QTabWidget* tabs, int channel) {
                                            return new Irvena_FlowVolume(window, page, tabs, channel);
                                        });
    IrvenaManager::setTestWidgetCreator(IrvenaTestWidget::Occlusion,
                                        [](IrvenaManager* window, QWidget* page, QTabWidget* tabs, int channel) {
                                            return new Irvena_Occlusion(window, page, tabs, channel);
                                        });
    IrvenaManager::setTestWidgetCreator(IrvenaTestWidget::Pca,
                                        [](IrvenaManager* window, QWidget* page, QTabWidget* tabs, int channel) {
                                            return new Irvena_PCA(window, page, tabs, channel);
                                        });
}
