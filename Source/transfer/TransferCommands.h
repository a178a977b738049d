#pragma once

#include <QCoreApplication>

#include <functional>

class AssetManager;
class FileUploadInfo;
class QWidget;
class Upload;

// The asset page's upload command: the transfer dialog in upload mode, then the serial or file
// upload of the selected assets.
class TransferCommands
{
    Q_DECLARE_TR_FUNCTIONS(TransferCommands)
public:
    // Registers the upload command with the asset manager (done once at start-up).
    static void install();

    // Makes the file upload of an instrument type for the request. The tester data file upload
    // serves 64 and 128; the infusion analyser's file upload (512) is registered by its library.
    using FileUploadCreator = std::function<Upload*(FileUploadInfo* info, QWidget* parent)>;
    static void registerFileUpload(int instrumentType, FileUploadCreator creator);
    // A new upload for the type and request, or null when the type has none.
    static Upload* createFileUpload(int instrumentType, FileUploadInfo* info, QWidget* parent);

    // Uploads the manager's selected assets to a tester.
    static void uploadSelectedAssets(AssetManager* manager);
};
