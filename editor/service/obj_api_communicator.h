// The request object: one instance per service request, from the moment it
// is sent until its answer has been handled.
#pragma once
#include <string>

#include "editor/service/service_errors.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/value.h"

namespace morvick {

class objAPICommunicator : public gm::Object<objAPICommunicator> {
 public:
  void create() override;
  void endStep() override;
  void asyncHttp() override;
  void asyncSaveLoad() override;
  // Drops the thumbnail this object waits for, if it waits for one: its
  // transfer ends now, freeing its connection, and the object goes as the
  // dropped answer's handling would have ended it. Other requests only keep
  // the mark, which their answers do not read.
  void ignoreThumbnail();

  double endpoint = -1;
  std::string _method;
  gm::Value callback;
  gm::Value parameterTuples;
  double requestID = -4;  // the runtime's id; -1 refused, -4 never sent
  bool ignoreThumbnailRequest = false;
  double gzipID = -4;  // the save of the unpacked chunk file
  std::string gzipFileName, gzipUnzippedFileName, gzipUnzippedFilePath;
  gm::Value gzipCallback;
  // A chunk download that was refused before it was sent: its callback
  // still hears of the failure.
  bool downloadRefused = false;
  // Sent again after a silent re-login: a second refusal is reported, not
  // retried, so that a service that keeps refusing cannot loop.
  bool replayed = false;

 private:
  void handleSuccess(double record, double status, const std::string& result);
  void handleFailure(double record, double status, const std::string& result);
  void chunkFileArrived(const std::string& path);
  void thumbnailArrived(const std::string& path);
};

}  // namespace morvick
