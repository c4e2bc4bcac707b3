// The operator interface in force, but for its message boxes when it would
// write them to standard error (headless, script, and "none" when there is
// nobody to ask): with PPDRIVER_GENERATE_MESSAGES_TO_HOST those are left to
// the host, which has each as an outcome, so that it can show them its own
// way (`ppdriver run` keeps a large job's warnings short).
#ifndef PPDRIVER_CAPI_MESSAGESTOHOST_H
#define PPDRIVER_CAPI_MESSAGESTOHOST_H

#include "platform/OperatorInterface.h"

namespace pp::capi {

// Whether `ui` writes its message boxes to standard error.
bool WritesMessagesToStandardError(const OperatorInterface& ui);

class MessagesToHost : public OperatorInterface {
 public:
  explicit MessagesToHost(OperatorInterface& inForce) : m_inForce(inForce) {}

  const char* Name() const override { return m_inForce.Name(); }
  void ShowMessage(const CString& text, uint32_t style) override {}
  int RunModal(CDialog& dialog) override { return m_inForce.RunModal(dialog); }
  bool BrowseForFolder(const CString& title, const CString& initialFolder, CString* path) override {
    return m_inForce.BrowseForFolder(title, initialFolder, path);
  }

 private:
  OperatorInterface& m_inForce;
};

}  // namespace pp::capi

#endif
