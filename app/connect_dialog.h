#pragma once

#include "app/dialogs.h"

namespace morvane {

// The real connect dialog: host, port and the record file, with the last server used remembered
// in the user's settings.
class QtConnectDialog : public ConnectDialog {
  public:
    std::optional<LiveRequest> Ask(QWidget* parent) override;
};

}  // namespace morvane
