// The benchmarks take vitest's API as globals (see ui/vitest.bench.config.ts) and import interface
// code that loads assets the way Vite does; this folder has no
// node_modules of its own, so the declarations come from the interface's, by path.
// eslint-disable-next-line @typescript-eslint/triple-slash-reference
/// <reference path="../ui/node_modules/vitest/globals.d.ts" />
// eslint-disable-next-line @typescript-eslint/triple-slash-reference
/// <reference path="../ui/node_modules/vite/client.d.ts" />
