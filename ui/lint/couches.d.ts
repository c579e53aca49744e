import type { Rule } from 'eslint';

export declare function refusImport(source: string, cible: string): string | undefined;
export declare const regleCouches: Rule.RuleModule;
