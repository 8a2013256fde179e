#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Signs a Windows file in place with Authenticode (SHA-256), with the
# PKCS#12 certificate named by DAD_AVOV_SIGN_PFX and its password in
# DAD_AVOV_SIGN_PASSWORD; time-stamped (RFC 3161) when
# DAD_AVOV_SIGN_TIMESTAMP_URL is set. On failure the file is removed, so
# no unsigned or half-signed file passes for a signed one and the next
# build makes it again.
#   sign.sh FILE DESCRIPTION
set -eu
file=$1 description=$2
signed="$file.signing"
# The password goes to osslsigncode in a file only we can read, never on a
# command line (Debian 12's osslsigncode reads no password from stdin).
secret=$(mktemp)
trap 'rm -f "$signed" "$secret"' EXIT
printf '%s' "${DAD_AVOV_SIGN_PASSWORD:-}" > "$secret"

set -- -h sha256 -n "$description" -pkcs12 "${DAD_AVOV_SIGN_PFX:?}" -readpass "$secret"
if [ -n "${DAD_AVOV_SIGN_TIMESTAMP_URL:-}" ]; then
    set -- "$@" -ts "$DAD_AVOV_SIGN_TIMESTAMP_URL"
fi
rm -f "$signed"
if ! osslsigncode sign "$@" -in "$file" -out "$signed" >"$signed.log" 2>&1; then
    cat "$signed.log" >&2
    rm -f "$signed.log" "$file"
    echo "sign: could not sign $(basename "$file"); it was removed" >&2
    exit 1
fi
rm -f "$signed.log"
mv "$signed" "$file"
