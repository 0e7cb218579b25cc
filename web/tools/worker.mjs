// node web/tools/worker.mjs TEMPLATE SITE: writes SITE/sw.js from the template, listing every file
// of the built page and versioned by their contents, so a new build replaces the cached one.
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [template, site] = process.argv.slice(2);
const files = readdirSync(site).filter((f) => f !== 'sw.js').sort();
const hash = createHash('sha256');
for (const f of files) hash.update(f).update(readFileSync(join(site, f)));
const list = ['./', ...files.filter((f) => f !== 'index.html')].concat(['index.html']);
const text = readFileSync(template, 'utf8')
  .replace('@VERSION@', hash.digest('hex').slice(0, 16))
  .replace('@FILES@', JSON.stringify(list));
writeFileSync(join(site, 'sw.js'), text);
