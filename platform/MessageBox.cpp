/*
 * Tells the event sink, then the operator interface; ShowMessage returns no answer, so every style
 * yields IDOK.
 */
#include "platform/MessageBox.h"

#include "platform/Events.h"
#include "platform/Platform.h"

int AfxMessageBox(const CString& text, uint32_t style, uint32_t help) {
  pp::NotifyEvent(PPDRIVER_EVENT_MESSAGE_BOX, static_cast<int32_t>(style), 0, text);
  pp::GetOperatorInterface().ShowMessage(text, style);
  return IDOK;
}
