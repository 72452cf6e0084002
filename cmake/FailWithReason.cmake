# Run as a test (cmake -D REASON=... -P FailWithReason.cmake): fails with the
# reason, so that a check that cannot be built shows up as a failure rather
# than quietly going missing.
message(FATAL_ERROR "${REASON}")
