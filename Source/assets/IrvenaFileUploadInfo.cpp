/*
 * Gives an upload request type its defaulted constructor and destructor.
 */
#include "assets/IrvenaFileUploadInfo.h"

IrvenaFileUploadInfo::IrvenaFileUploadInfo() = default;

IrvenaFileUploadInfo::~IrvenaFileUploadInfo() = default;
