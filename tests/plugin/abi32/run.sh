#!/bin/sh
# Runs the 32-bit export check (the program given) natively where the kernel executes 32-bit x86 programs, and
# under qemu-i386 (Debian qemu-user) where it cannot. KOBRI_ABI32_RUNNER=qemu takes the emulator in any case.
set -eu
check="$1"
if [ "${KOBRI_ABI32_RUNNER:-}" != qemu ] && "$check" --probe 2>/dev/null; then
    echo "export_abi32: natively"
    exec "$check"
fi
if ! emulator=$(command -v qemu-i386); then
    echo "export_abi32: this kernel does not run 32-bit programs and qemu-i386 is missing" \
        "(Debian package qemu-user, installed by scripts/deps)" >&2
    exit 1
fi
echo "export_abi32: under $emulator"
exec "$emulator" "$check"
