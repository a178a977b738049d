/*
 * Carries the upload command from the asset manager to a finished upload. The transfer dialog's
 * choices fill a request, and the request's own type decides between a serial upload and a file
 * upload. File uploads are made by creators kept in one map by instrument type, which other code
 * can extend through registerFileUpload().
 */
#include "transfer/TransferCommands.h"

#include "transfer/DialogTransfer.h"
#include "transfer/FileUpload.h"
#include "transfer/SerialUpload.h"

#include "assets/AssetManager.h"
#include "assets/FileUploadInfo.h"
#include "assets/SerialUploadInfo.h"
#include "core/Accessors.h"
#include "core/MainWindowBase.h"

#include <map>
#include <memory>

namespace {
std::map<int, TransferCommands::FileUploadCreator>& fileUploads()
{
    // Built on first use, so a creator can be registered at any point of start-up and still find
    // the two built-in entries in place. Registering a type again replaces its creator.
    static std::map<int, TransferCommands::FileUploadCreator> creators = [] {
        std::map<int, TransferCommands::FileUploadCreator> made;
        const TransferCommands::FileUploadCreator testerFile = [](FileUploadInfo* info, QWidget* parent) {
            return static_cast<Upload*>(new FileUpload(info, parent));
        };
        made[64] = testerFile;
        made[128] = testerFile;
        return made;
    }();
    return creators;
}
} // namespace

void TransferCommands::install()
{
    AssetManager::setCommandHandler(AssetManager::UploadCommand, &TransferCommands::uploadSelectedAssets);
}

void TransferCommands::registerFileUpload(int instrumentType, FileUploadCreator creator)
{
    fileUploads()[instrumentType] = std::move(creator);
}

Upload* TransferCommands::createFileUpload(int instrumentType, FileUploadInfo* info, QWidget* parent)
{
    // Looked up with find(), since operator[] would add an empty entry for an unknown type. An
    // empty creator counts as none, because calling it would throw.
    const auto it = fileUploads().find(instrumentType);
    if (it == fileUploads().end() || !it->second)
        return nullptr;
    return it->second(info, parent);
}

void TransferCommands::uploadSelectedAssets(AssetManager* manager)
{
    QWidget* parent = mainWindow();
    DialogTransfer dialog(parent, true, false);
    //: Title of the transfer dialog when the selected assets are uploaded
    dialog.setWindowTitle(tr("Upload Assets to Tester"));
    if (dialog.exec() != QDialog::Accepted)
        return;

    // Declared before the upload and so destroyed after it: the upload keeps a plain pointer to
    // this request.
    std::unique_ptr<UploadInfo> info = UploadInfo::createForAssets(dialog.transferMode());
    if (!info)
        return;
    info->setInstrumentType(dialog.instrumentType());
    QList<int> ids;
    if (manager) {
        manager->selectedAssetIds(ids);
        info->setAssetNames(manager->selectedAssetNames());
    }
    info->setAssetIds(ids);

    std::unique_ptr<Upload> upload;
    if (auto* serial = dynamic_cast<SerialUploadInfo*>(info.get())) {
        serial->setPortName(dialog.portName());
        serial->setBaudRate(dialog.baudRate());
        upload.reset(new SerialUpload(serial, parent));
    } else if (auto* file = dynamic_cast<FileUploadInfo*>(info.get())) {
        file->setPath(dialog.fileName());
        // Null when the type has no file upload; the command then ends without starting anything.
        upload.reset(createFileUpload(dialog.instrumentType(), file, parent));
    }
    // The upload runs its own modal progress to the end; the request outlives it.
    if (upload)
        upload->start();
}
