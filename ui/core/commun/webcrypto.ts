// WebCrypto exists only in a secure context: a phone's page served over plain http on the local
// network has no `crypto.subtle`, whatever the types say. Every use asks here first.
export function webCryptoDisponible(): SubtleCrypto | undefined {
  return (globalThis.crypto as Crypto | undefined)?.subtle;
}
