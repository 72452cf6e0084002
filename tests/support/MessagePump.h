#pragma once

#include <functional>

namespace vh::test
{
/** Runs the message loop on this (the message) thread until `done` answers
    true or `timeoutMs` has passed; answers whether `done` became true. */
bool pumpMessagesUntil (const std::function<bool()>& done, int timeoutMs = 2000);

/** Runs the message loop for `milliseconds`. */
void pumpMessagesFor (int milliseconds);
} // namespace vh::test
