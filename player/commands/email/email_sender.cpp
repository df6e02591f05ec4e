/*
 * Sends the e-mail a macro command asks for. SendMacroEMail fills message_ from the command token:
 * recipients, subject, body and attachments come from the token, from prompts, from the clipboard
 * or from a text file. Deliver then connects, sends, writes the log and disconnects through smtp_.
 * Meanwhile smtp_'s callbacks update the status window that SendMacroEMail opens and closes around
 * Deliver. The boolean result tells the macro whether to go on: a cancelled prompt, an abort and
 * most errors end it, while a failed connection or a missing recipient lets it continue.
 * EMailSenderFamily::Run turns that result into the command's outcome.
 */
#include "player/commands/email/email_sender.h"

#include <QTimer>

#include "foundation/config_record.h"
#include "macro/text_file.h"
#include "mail/encodings.h"
#include "mail/mail_error.h"
#include "platform/datetime.h"
#include "player/commands/email/email_token.h"
#include "player/commands/email/mail_log_writer.h"
#include "player/engine/macro_player.h"
#include "protocol/mail_log.h"

namespace tessaro {
namespace {

using mail::MailError;
using mail::MailErrorKind;

// Added to the mail library's own error texts so that each message ends the same way.
constexpr const char* kAbortTail = "  This E-Mail attempt will abort.";
constexpr const char* kConnectFailed =
    "A connection could not be made to the SMTP Server. You are either not connected to the "
    "Internet or an invalid SMTP Server has been specified. To change the SMTP Server, please "
    "select \"Options | E-Mail Options\" from the main menu of Tessaro. This E-Mail attempt will "
    "abort.";
constexpr const char* kNoRecipients =
    "No recipients specified or no return address specified.  This E-Mail attempt will abort.";
constexpr const char* kNoClipboardText =
    "There is no text in the clipboard to send. This E-Mail attempt will abort.";
constexpr const char* kNoBodyFile =
    "The text file to use as the E-Mail message body could not be found. This E-Mail attempt "
    "will abort.";
// An abort is noticed within about 100 ms of a wait.
constexpr int kAbortPollMs = 100;

// Entries without an address are skipped; an empty name is kept.
void AddAll(mail::TmsAddressList& list, const std::vector<EmailRecipient>& recipients) {
    for (const EmailRecipient& r : recipients) {
        if (!r.address.empty()) list.Add(r.address, r.name);
    }
}

// Each pair is the name first, then the address, as the mail log takes them.
std::vector<std::pair<std::string, std::string>> Pairs(const mail::TmsAddressList& list) {
    std::vector<std::pair<std::string, std::string>> out;
    for (int i = 0; i < list.Count(); ++i) out.emplace_back(list.Items(i).Name, list.Items(i).Address);
    return out;
}

// Any byte of 128 or more means the body is not plain ASCII.
bool HasHighBytes(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) {
        for (unsigned char c : l) {
            if (c >= 128) return true;
        }
    }
    return false;
}

// Adds the files; the text of the first that cannot be read.
std::optional<std::string> AddAttachments(mail::TmsAttList& list, const std::vector<std::string>& paths) {
    // Adding stops at the first file that fails; the files already added stay in the list until
    // the next send clears it.
    try {
        for (const std::string& p : paths) {
            if (!p.empty()) list.Add(p);
        }
    } catch (const MailError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

}  // namespace

// A report of 0 is shown as complete: 0 gives "100% Transferred", and 45 gives "45% Transferred".
std::string ProgressText(int percent) {
    return std::to_string(percent == 0 ? 100 : percent) + "% Transferred";
}

EMailSender::EMailSender(const TConfigRecord& config, mail::MailPrompts& prompts,
                         std::unique_ptr<mail::HostResolver> resolver)
    : config_(config), prompts_(prompts), resolver_(std::move(resolver)), smtp_(*this, *resolver_) {
    smtp_.DefaultPort = kMailDefaultPort;
    smtp_.SetTimeOut(kMailTimeOut);
    // smtp_ sends whatever message_ holds at the time Send is called.
    smtp_.MailMessage = &message_;
}

EMailSender::~EMailSender() = default;

bool EMailSender::SendMacroEMail(std::string_view token, const EMailContext& context) {
    // Cleared on every call, so nothing from the previous mail is carried over.
    message_.Clear();
    message_.ReturnReceipt = false;
    message_.Sender = {config_.EMailName.str(), config_.EMailAddress.str()};
    message_.Headers.Lines.push_back("X-Mailer: Tessaro");
    // An AttachmentEncoding of 0 selects MIME; any other value selects UU.
    message_.Encoding =
        config_.AttachmentEncoding == 0 ? mail::TMsgEncoding::meMIME : mail::TMsgEncoding::meUU;

    const EmailCommand command = ReadEmailToken(token);
    message_.ReturnReceipt = command.receipt;
    if (command.askRecipients) {
        // The prompt returns the To, CC and BCC lists in that order; nullopt (cancelled) ends the
        // macro.
        const auto lists = prompts_.GetTheEMail(mail::EMailPromptMode::Recipients);
        if (!lists) return false;
        AddAll(message_.Recipients, Recipients((*lists)[0]));
        AddAll(message_.CC, Recipients((*lists)[1]));
        AddAll(message_.BCC, Recipients((*lists)[2]));
    } else {
        AddAll(message_.Recipients, command.to);
        AddAll(message_.CC, command.cc);
        AddAll(message_.BCC, command.bcc);
    }

    std::string body;
    std::string subject = command.subject;
    // S2 asks for the body, subject and receipt; S1 takes the body from the token; S3 uses the
    // clipboard; S4 reads a file; any other tag leaves the body empty.
    if (command.textTag == "S2") {
        const auto texts = prompts_.GetTheEMail(mail::EMailPromptMode::SubjectAndText);
        if (!texts) return false;
        body = (*texts)[0];
        subject = (*texts)[1];
        // "YES" can only turn the receipt on; a receipt already set by the token stays on.
        if ((*texts)[2] == "YES") message_.ReturnReceipt = true;
    } else if (command.textTag == "S1") {
        body = command.body;
    } else if (command.textTag == "S3") {
        body = context.clipboard.Text();
        if (body.empty()) {
            context.windows.DoAMessage("Error", kNoClipboardText);
            return false;
        }
    } else if (command.textTag == "S4") {
        const auto bytes = ReadTextFile(win::FsPath::FromStored(command.bodyPath));
        if (!bytes) {
            context.windows.DoAMessage("Error", kNoBodyFile);
            return false;
        }
        // A UTF-8 file's characters, not its bytes taken for Windows-1252 ones.
        std::string refused;
        const auto text = TextFileCp1252(*bytes, &refused);
        if (!text) {
            context.windows.DoAMessage(
                "Error", "The text file to use as the E-Mail message body holds the character " +
                             CharacterName(refused) +
                             ", which the message cannot carry. This E-Mail attempt will abort.");
            return false;
        }
        // The body ends at the first NUL byte in the file's text.
        body = text->substr(0, text->find('\0'));
    }
    // A subject the user entered at the prompt is kept even when empty; the other cases fall back
    // to "No Subject".
    if (command.textTag != "S2" && subject.empty()) subject = "No Subject";
    message_.Subject = subject;
    // Every line of the text is a line of the message, whatever ends it.
    message_.Body = mail::SplitTextLines(body);
    // MIME mail with non-ASCII bytes is labelled ISO-8859; UU mail is sent unlabelled.
    if (message_.Encoding == mail::TMsgEncoding::meMIME && HasHighBytes(message_.Body))
        message_.CharSet = mail::TCharSet::csISO8859;

    std::vector<std::string> paths;
    // A2 takes its paths from the token, A3 from a prompt whose list ReadItems splits; any other
    // tag sends no attachments.
    if (command.attachTag == "A2") {
        paths = command.paths;
    } else if (command.attachTag == "A3") {
        const auto files = prompts_.GetTheEMail(mail::EMailPromptMode::Attachments);
        if (!files) return false;
        std::string_view list = (*files)[0];
        paths = ReadItems(list);
    }
    if (auto failure = AddAttachments(message_.Attachments, paths)) {
        context.windows.DoAMessage("Error", *failure + kAbortTail);
        return false;
    }

    smtp_.Server = config_.SMTPHost.str();
    // The configured port, cut to its low 16 bits, replaces the default set in the constructor.
    smtp_.DefaultPort = static_cast<std::uint16_t>(config_.SMTPPort & 0xFFFF);
    prompts_.ShowStatus("Connecting");
    // OnClosing reads this flag, so it only writes to the status window while that window is open.
    statusShown_ = true;
    const bool goOn = Deliver(context);
    prompts_.SetStatus("Disconnecting");
    prompts_.CloseStatus();
    statusShown_ = false;
    return goOn;
}

bool EMailSender::Deliver(const EMailContext& context) {
    // An abort of the macro (or the player closing) cancels whatever wait is running.
    QTimer abortWatch;
    abortWatch.setInterval(kAbortPollMs);
    // context.player may be null, and then nothing can cancel; a cancel surfaces below as a
    // Canceled error.
    QObject::connect(&abortWatch, &QTimer::timeout, [this, &context] {
        if (context.player && context.player->Aborted()) smtp_.Cancel();
    });
    abortWatch.start();
    try {
        smtp_.Connect();
    } catch (const MailError& e) {
        smtp_.Close();
        // Cancelled: the macro ends silently. No connection or a timeout: the user is told and the
        // macro goes on. Any other error: the user is told and the macro ends.
        if (e.kind() == MailErrorKind::Canceled) return false;
        if (e.kind() == MailErrorKind::Socket || e.kind() == MailErrorKind::TimedOut) {
            context.windows.MyMessage("Error", kConnectFailed);
            return true;
        }
        context.windows.DoAMessage("Error", e.what() + std::string(kAbortTail));
        return false;
    }
    try {
        smtp_.Send();
    } catch (const MailError& e) {
        // Only the message check means "no recipients"; any other failure says its own cause.
        if (e.kind() == MailErrorKind::Message &&
            (e.code() == mail::kSenderRequired || e.code() == mail::kRecipientRequired)) {
            context.windows.DoAMessage("Error", kNoRecipients);
            try {
                smtp_.Disconnect();
            } catch (const MailError&) {
                smtp_.Close();
            }
            return true;
        }
        smtp_.Close();
        if (e.kind() == MailErrorKind::Canceled) return false;
        context.windows.DoAMessage("Error", e.what() + std::string(kAbortTail));
        return false;
    }
    // The log is written while the connection is still open, but any failure is shown only after
    // the disconnect.
    const std::string notLogged = WriteMailLog();
    try {
        smtp_.Disconnect();
    } catch (const MailError&) {
        smtp_.Close();  // the message went out; a failed good-bye is nobody's concern
    }
    if (!notLogged.empty()) context.windows.DoAMessage("Error", notLogged);
    return true;
}

std::string EMailSender::WriteMailLog() {
    // An empty result means nothing needs reporting, including when logging is off.
    if (!config_.KeepLog) return {};
    SentMail mail;
    mail.from = {message_.Sender.Name, message_.Sender.Address};
    mail.to = Pairs(message_.Recipients);
    mail.cc = Pairs(message_.CC);
    mail.bcc = Pairs(message_.BCC);
    for (int i = 0; i < message_.Attachments.Count(); ++i)
        mail.attachments.push_back(message_.Attachments.Items(i).FileName);
    mail.subject = message_.Subject;
    mail.body = message_.Body;

    // A non-empty result is the text that Deliver shows as an error.
    return AppendToMailLog(config_.EMailLogPath.str(), mail, win::Now());
}

void EMailSender::OnPrepare() { prompts_.SetStatus("Encoding Message"); }
void EMailSender::OnSending() { prompts_.SetStatus("Sending Message"); }
void EMailSender::OnProgress(int percent, std::int64_t) { prompts_.SetStatus(ProgressText(percent)); }
void EMailSender::OnMailSent() { prompts_.SetStatus("Message Sent"); }
void EMailSender::OnClosing() {
    if (statusShown_) prompts_.SetStatus("Disconnecting");
}

CommandOutcome EMailSenderFamily::Run(MacroPlayer& player, const CommandToken& token) {
    const EMailContext context{player.services().windows, player.services().clipboard, &player};
    // A send that says the macro should stop ends the whole macro, not just this command.
    return sender_.SendMacroEMail(token.text, context) ? CommandOutcome::Done : CommandOutcome::EndMacro;
}

}  // namespace tessaro
