#pragma once
// Adds a sent message to the sent-mail log and its index.
#include <string>
#include <string_view>

#include "protocol/mail_log.h"

namespace tessaro {

// Adds the message's text at the end of the log `logPath` (Windows code page) and then its
// entry at the end of the index beside it, the two as one: a kill or a full disk leaves no
// entry pointing at text that is not all there (a part of a message a kill left after the
// last entry is taken back by the next append), and a whole message whose entry a kill kept
// out gets one from its text at the next append. Nothing is written when the index cannot
// be. An entry costs the same at any size of the log. Empty, or the text for the user saying
// which file could not take it and why.
std::string AppendToMailLog(const std::string& logPath, const SentMail& mail, double sentAt);

// The recipient, subject and flags of a logged message, read back from the head of its text.
SentMail LoggedMailHead(std::string_view text);

}  // namespace tessaro
