// The benchmarks follow the interface's rules; run from here: ../ui/node_modules/.bin/eslint .
import configuration from '../ui/eslint.config.js';

export default configuration;
