/*
 * Shows one prompt per call and leaves looking for the diskette again to the caller.
 */
#include "devices/diskette.h"

namespace zop::devices {

bool check(Prompter& prompter) {
    return prompter.message(QStringLiteral("Ni diskete"), QStringLiteral("Vstavi disketo "),
                            Buttons::OkCancel, Answer::Ok, Icon::Stop) == Answer::Ok;
}

} // namespace zop::devices
