// SPDX-License-Identifier: MIT
// How ctest runs a suite that drives the page: one that cannot run here ends as skipped (77),
// never as passed, and under CI as failed.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));

// The browser suite where no site is built, through the harness as ctest runs it, or
// straight under node --test.
function runSuite(ci, how = [join(here, "harness.mjs")]) {
  // Not as a child of this test runner, which a nested node --test would report to.
  const env = { ...process.env, AMPWORKS_SITE: join(here, "no-such-site") };
  delete env.NODE_TEST_CONTEXT;
  if (ci === undefined) delete env.CI;
  else env.CI = ci;
  return spawnSync(process.execPath, [...how, join(here, "browser.test.mjs")], { env, encoding: "utf8" });
}

test("a suite that cannot run is skipped, or failed under CI", () => {
  const cases = [
    [undefined, 77, "stdout", "browser.test.mjs skipped: no site built in "],
    ["false", 77, "stdout", "browser.test.mjs skipped: no site built in "],
    ["0", 77, "stdout", "browser.test.mjs skipped: no site built in "],
    ["true", 1, "stderr", "browser.test.mjs cannot run: no site built in "],
    ["1", 1, "stderr", "browser.test.mjs cannot run: no site built in "],
  ];
  for (const [ci, status, stream, says] of cases) {
    const run = runSuite(ci);
    assert.equal(run.status, status, `CI=${ci}: ${run.stdout}${run.stderr}`);
    assert.ok(run[stream].startsWith(says), `CI=${ci}: ${run.stdout}${run.stderr}`);
  }
});

test("straight under node --test, a suite that cannot run fails under CI", () => {
  for (const [ci, status] of [[undefined, 0], ["true", 1]]) {
    const run = runSuite(ci, ["--test"]);
    assert.equal(run.status, status, `CI=${ci}: ${run.stdout}${run.stderr}`);
  }
  assert.match(runSuite("true", ["--test"]).stdout, /the browser tests cannot run under CI: no site built in /);
});
