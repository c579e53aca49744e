// The benchmarks take vitest's API as globals (see ui/vitest.bench.config.ts); this folder has no
// node_modules of its own, so the declarations come from the interface's, by path.
// eslint-disable-next-line @typescript-eslint/triple-slash-reference
/// <reference path="../ui/node_modules/vitest/globals.d.ts" />
