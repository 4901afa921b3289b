#pragma once
#include <string>

#include "player/ActionResult.h"

class MailInfo;

// The mail box's claims, once the server's claim reply has come (its claimed ids in
// HttpRequestInfo::rewardSuccessIds, the assets' counters set by it). A claim marks its mails
// claimed, pays their rewards through the reward popup under "M" and the mail's id (an asset
// only listed and logged: the reply set it, a pass item's time added to its pass), logs the claim and saves every
// record a mail can pay into: the items, "store", the units, the skills and the costumes. The request chain that
// uploads and deletes them is the mail screen's. Frame thread.

// One mail's rewards, logged with their amounts under the mail's id; the power bracket is
// around the grants. Refused when the reply did not claim the mail.
ActionResult claimMail(MailInfo& mail, const std::string& title);

// Every listed mail the reply claimed, the amounts summed per item over the mails and the log
// naming the last mail claimed; the badges are swept. The reward popup's list is emptied
// first either way. Refused, with nothing logged or saved, when the reply claimed nothing that
// pays.
ActionResult claimAllMails(const std::string& title);

// The box's claims and deletes are uploaded once its chain ends or the box closes.
void uploadMailChanges();
