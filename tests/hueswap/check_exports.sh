#!/bin/sh
# Every symbol the shared object exports belongs to the library's exported classes and functions
# (or to the standard library's templates); nothing internal leaks out.
set -eu
leaked=$(nm -D --defined-only "$1" | awk '{print $3}' | c++filt | grep -v -E \
  -e '^std::' -e '^[a-z ]+ std::' -e '^__odr_asan' \
  -e '^((vtable|typeinfo|typeinfo name) for )?hueswap::C(Error|SlotColor|SpotInk|ReplaceData|ReplaceDataV2|Hueswap)(::|$)' \
  -e '^hueswap::(fnHueswap\(\)|nHueswap)$' || true)
if [ -n "$leaked" ]; then
  echo "exported but internal:"
  echo "$leaked"
  exit 1
fi
for symbol in 'hueswap::CReplaceDataV2::GetGradtionNameToInkCount() const' 'hueswap::fnHueswap()' \
  'hueswap::CError::IsCommentUnicode() const' 'hueswap::CReplaceData::GetData('; do
  nm -DC --defined-only "$1" | grep -qF "$symbol" || { echo "not exported: $symbol"; exit 1; }
done
echo "1 passed, 0 failed"
