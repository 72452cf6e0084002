# Sourced by scripts/run-unprivileged.sh and by its test: how a stage is made.
# make_stage PARENT makes a folder named varnhold-unprivileged.XXXXXX in
# PARENT, holding a file "lock" that this shell (and whatever it starts) holds
# locked for as long as it lives; the lock is taken before the file gets the
# name a sweep looks for, so no sweep ever finds it free. Sets stage (the
# folder) and stage_lock (the locked descriptor).
make_stage() {
    stage=$(mktemp -d "$1/varnhold-unprivileged.XXXXXX")
    : >"$stage/lock.new"
    exec {stage_lock}<"$stage/lock.new"
    flock --nonblock "$stage_lock"
    mv "$stage/lock.new" "$stage/lock"
    chmod 755 "$stage"
}
